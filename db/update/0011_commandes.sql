/* Purchase orders: TBCOMMANDE, TBLIGCOMMANDE, their triggers (totals,
   stock on reception) and procedures.  All new objects: the creation
   script is applied as it is. */
-- include 760_orders.sql
